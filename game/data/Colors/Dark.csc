Vorpex Box colour scheme Dark: a stormy night: near-black sky, slate box, muted boxes.

Backdrop 0.040 0.050 0.090
BigBox1 0.180 0.200 0.260
BigBox2 0.120 0.130 0.180

Min 0.160 0.180 0.260 1 Max 0.240 0.260 0.340 1 Weight 3
Min 0.260 0.100 0.120 1 Max 0.320 0.140 0.160 1 Weight 1
Min 0.100 0.220 0.160 1 Max 0.140 0.280 0.200 1 Weight 1
