Vorpex Box colour scheme Dusk: orange evening sky, rose box, plum and gold boxes.

Backdrop 1.000 0.560 0.340
BigBox1 0.840 0.480 0.640
BigBox2 0.660 0.360 0.580

Min 0.340 0.100 0.420 1 Max 0.440 0.180 0.520 1 Weight 3
Min 0.600 0.160 0.300 1 Max 0.650 0.260 0.400 1 Weight 3
Min 0.620 0.440 0.080 1 Max 0.650 0.520 0.160 1 Weight 2
Min 0.100 0.120 0.300 1 Max 0.160 0.180 0.380 1 Weight 1
