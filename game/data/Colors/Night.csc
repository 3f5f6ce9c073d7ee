Vorpex Box colour scheme Night: deep navy night, indigo box, glowing neon boxes.

Backdrop 0.050 0.060 0.180
BigBox1 0.300 0.300 0.560
BigBox2 0.210 0.210 0.440

Min 0.040 0.480 0.580 1 Max 0.100 0.580 0.650 1 Weight 3
Min 0.560 0.080 0.520 1 Max 0.650 0.160 0.620 1 Weight 3
Min 0.380 0.620 0.060 1 Max 0.460 0.650 0.140 1 Weight 2
Min 0.560 0.560 0.620 1 Max 0.620 0.620 0.650 1 Weight 1
