Vorpex Box colour scheme Sepia: an old photograph in browns.

Backdrop 0.440 0.340 0.220
BigBox1 0.760 0.630 0.460
BigBox2 0.600 0.480 0.340

Min 0.300 0.200 0.120 1 Max 0.400 0.280 0.180 1 Weight 3
Min 0.520 0.420 0.280 1 Max 0.600 0.500 0.340 1 Weight 3
Min 0.620 0.580 0.480 1 Max 0.650 0.620 0.540 1 Weight 1
