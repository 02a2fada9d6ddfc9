# Versions other than 3, 4 and 5 are refused.
cp "$EXAMPLES/hello.trn" future.trn
printf '\006' | dd of=future.trn bs=1 seek=8 conv=notrunc status=none
tarn-cli export future.trn
# STDERR: tarn-cli: The file is not compatible with this version of the program
# STDERR: tarn-cli: cannot load future.trn: unsupported file version 6
# STATUS: 65
