Vorpex Box colour scheme Disco: dance floor: hot pink and gold box, rainbow boxes (the strobe cycles them).

Backdrop 0.100 0.020 0.160
BigBox1 0.920 0.200 0.620
BigBox2 0.980 0.780 0.160

Min 0.620 0.040 0.040 1 Max 0.650 0.120 0.120 1 Weight 1
Min 0.620 0.360 0.020 1 Max 0.650 0.440 0.060 1 Weight 1
Min 0.620 0.620 0.040 1 Max 0.650 0.650 0.100 1 Weight 1
Min 0.100 0.620 0.100 1 Max 0.160 0.650 0.180 1 Weight 1
Min 0.040 0.300 0.650 1 Max 0.100 0.400 0.650 1 Weight 1
Min 0.440 0.060 0.620 1 Max 0.520 0.120 0.650 1 Weight 1
