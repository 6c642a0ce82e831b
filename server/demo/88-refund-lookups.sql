-- Bank codes of the demo doctors: Dr. Aquino and Dr. Castillo have theirs, Dr. Bernardo and
-- Dr. Dela Rosa none yet (Build Doctor's Code). RF00000123 is in the voucher book.
UPDATE build_file.tbCoDoctor SET DoctorCode = 'UB0012-3456' WHERE DoctorID = 'D001';
UPDATE build_file.tbCoDoctor SET DoctorCode = 'UB0098-7654' WHERE DoctorID = 'D003';
INSERT INTO billing.tbBillRefundVoucher (VoucherNum) VALUES ('RF00000123');
