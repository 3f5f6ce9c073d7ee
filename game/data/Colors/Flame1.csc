Vorpex Box colour scheme Flame1: embers: dark red sky and box, red-hot boxes.

Backdrop 0.300 0.030 0.020
BigBox1 0.420 0.100 0.060
BigBox2 0.280 0.060 0.040

Min 0.580 0.060 0.020 1 Max 0.650 0.140 0.040 1 Weight 3
Min 0.360 0.040 0.020 1 Max 0.440 0.080 0.040 1 Weight 2
