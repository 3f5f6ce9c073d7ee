Vorpex Box colour scheme Noir: black and white film with a drop of red (channels are drawn apart, so greys are narrow bands).

Backdrop 0.050 0.050 0.060
BigBox1 0.520 0.520 0.540
BigBox2 0.300 0.300 0.320

Min 0.120 0.120 0.120 1 Max 0.140 0.140 0.140 1 Weight 2
Min 0.300 0.300 0.300 1 Max 0.320 0.320 0.320 1 Weight 2
Min 0.500 0.500 0.500 1 Max 0.520 0.520 0.520 1 Weight 2
Min 0.620 0.620 0.620 1 Max 0.640 0.640 0.640 1 Weight 1
Min 0.580 0.020 0.040 1 Max 0.650 0.060 0.080 1 Weight 1
