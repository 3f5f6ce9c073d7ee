Vorpex Box colour scheme Pastels: candy pink sky, mint and lilac box, sherbet boxes.

Backdrop 0.980 0.840 0.900
BigBox1 0.720 0.940 0.840
BigBox2 0.840 0.780 0.960

Min 0.620 0.440 0.500 1 Max 0.650 0.520 0.580 1 Weight 2
Min 0.440 0.600 0.520 1 Max 0.520 0.650 0.600 1 Weight 2
Min 0.500 0.460 0.640 1 Max 0.580 0.540 0.650 1 Weight 2
Min 0.640 0.600 0.400 1 Max 0.650 0.650 0.480 1 Weight 2
