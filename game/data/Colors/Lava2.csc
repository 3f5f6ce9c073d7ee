Vorpex Box colour scheme Lava2: the lava flares: orange sky, glowing box, white-hot boxes.

Backdrop 0.900 0.340 0.060
BigBox1 0.620 0.240 0.100
BigBox2 0.440 0.140 0.080

Min 0.640 0.340 0.040 1 Max 0.650 0.480 0.100 1 Weight 4
Min 0.640 0.580 0.300 1 Max 0.650 0.640 0.440 1 Weight 2
Min 0.400 0.060 0.020 1 Max 0.500 0.120 0.060 1 Weight 2
