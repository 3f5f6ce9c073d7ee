Vorpex Box colour scheme Noon: bright noon, grass-green box, toy-primary boxes.

Backdrop 0.360 0.680 1.000
BigBox1 0.620 0.860 0.440
BigBox2 0.460 0.720 0.340

Min 0.580 0.080 0.080 1 Max 0.650 0.160 0.120 1 Weight 3
Min 0.100 0.220 0.580 1 Max 0.180 0.320 0.650 1 Weight 3
Min 0.620 0.520 0.040 1 Max 0.650 0.600 0.120 1 Weight 3
Min 0.520 0.520 0.540 1 Max 0.620 0.620 0.640 1 Weight 1
