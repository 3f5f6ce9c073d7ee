Vorpex Box colour scheme Flame2: the blaze: orange sky and box, orange boxes.

Backdrop 0.800 0.280 0.040
BigBox1 0.800 0.380 0.100
BigBox2 0.620 0.260 0.060

Min 0.640 0.300 0.020 1 Max 0.650 0.400 0.060 1 Weight 3
Min 0.580 0.140 0.020 1 Max 0.650 0.220 0.040 1 Weight 2
