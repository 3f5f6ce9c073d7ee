Vorpex Box colour scheme Morning: soft blue sky over a sandy box, warm sunny boxes.

Backdrop 0.580 0.780 0.960
BigBox1 0.980 0.860 0.640
BigBox2 0.900 0.720 0.520

Min 0.550 0.160 0.100 1 Max 0.650 0.260 0.160 1 Weight 3
Min 0.600 0.380 0.060 1 Max 0.650 0.500 0.140 1 Weight 3
Min 0.080 0.380 0.420 1 Max 0.140 0.480 0.520 1 Weight 2
Min 0.580 0.560 0.480 1 Max 0.640 0.620 0.560 1 Weight 1
