Vorpex Box colour scheme Noir: black and white film with a drop of red.

Backdrop 0.050 0.050 0.060
BigBox1 0.520 0.520 0.540
BigBox2 0.300 0.300 0.320

Min 0.060 0.060 0.060 1 Max 0.140 0.140 0.140 1 Weight 3
Min 0.400 0.400 0.400 1 Max 0.600 0.600 0.600 1 Weight 3
Min 0.580 0.020 0.040 1 Max 0.650 0.060 0.080 1 Weight 1
