Vorpex Box colour scheme House: the house in a lightning flash: pale sky, bright box, vivid boxes.

Backdrop 0.860 0.900 1.000
BigBox1 0.800 0.820 0.920
BigBox2 0.600 0.620 0.740

Min 0.440 0.480 0.620 1 Max 0.540 0.580 0.650 1 Weight 3
Min 0.620 0.240 0.280 1 Max 0.650 0.320 0.360 1 Weight 1
Min 0.240 0.560 0.360 1 Max 0.320 0.640 0.440 1 Weight 1
