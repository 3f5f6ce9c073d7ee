Vorpex Box colour scheme Sky: high in the clouds: blue sky, cloud-white box, sky and sun boxes.

Backdrop 0.500 0.800 1.000
BigBox1 0.960 0.970 1.000
BigBox2 0.760 0.860 0.980

Min 0.580 0.600 0.640 1 Max 0.640 0.650 0.650 1 Weight 3
Min 0.220 0.440 0.640 1 Max 0.300 0.540 0.650 1 Weight 3
Min 0.640 0.520 0.120 1 Max 0.650 0.600 0.200 1 Weight 1
