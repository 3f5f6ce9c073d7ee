Vorpex Box colour scheme Flame3: white heat: pale yellow sky, orange box, yellow and scarlet boxes.

Backdrop 1.000 0.860 0.420
BigBox1 0.980 0.620 0.200
BigBox2 0.900 0.460 0.120

Min 0.650 0.580 0.120 1 Max 0.650 0.640 0.260 1 Weight 3
Min 0.600 0.100 0.020 1 Max 0.650 0.180 0.040 1 Weight 2
