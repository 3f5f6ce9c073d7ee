Vorpex Box colour scheme Lava1: smouldering cave, charcoal box, molten boxes.

Backdrop 0.240 0.050 0.030
BigBox1 0.340 0.150 0.120
BigBox2 0.220 0.100 0.100

Min 0.600 0.140 0.020 1 Max 0.650 0.260 0.060 1 Weight 4
Min 0.620 0.400 0.020 1 Max 0.650 0.520 0.080 1 Weight 2
Min 0.160 0.120 0.120 1 Max 0.240 0.180 0.160 1 Weight 2
