Vorpex Box colour scheme Flame3: white heat: yellow sky and box, yellow boxes.

Backdrop 1.000 0.800 0.300
BigBox1 1.000 0.880 0.460
BigBox2 0.940 0.700 0.260

Min 0.650 0.560 0.100 1 Max 0.650 0.640 0.240 1 Weight 3
Min 0.650 0.420 0.040 1 Max 0.650 0.500 0.100 1 Weight 2
