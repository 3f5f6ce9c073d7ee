Vorpex Box colour scheme Checks: a chessboard: white void, black and white box, ink and red boxes.

Backdrop 0.940 0.940 0.940
BigBox1 0.120 0.120 0.120
BigBox2 0.940 0.940 0.940

Min 0.150 0.150 0.160 1 Max 0.170 0.170 0.180 1 Weight 3
Min 0.620 0.620 0.620 1 Max 0.640 0.640 0.640 1 Weight 3
Min 0.600 0.040 0.040 1 Max 0.650 0.080 0.080 1 Weight 1
