Vorpex Box colour scheme Neon: black club, violet and teal box, neon boxes.

Backdrop 0.020 0.000 0.060
BigBox1 0.200 0.020 0.360
BigBox2 0.020 0.180 0.320

Min 0.600 0.020 0.500 1 Max 0.650 0.100 0.650 1 Weight 2
Min 0.020 0.560 0.600 1 Max 0.080 0.650 0.650 1 Weight 2
Min 0.400 0.650 0.020 1 Max 0.500 0.650 0.080 1 Weight 2
Min 0.650 0.600 0.020 1 Max 0.650 0.650 0.100 1 Weight 1
