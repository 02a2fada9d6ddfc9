tarn-cli show missing.trn
# STDERR: tarn-cli: cannot open missing.trn: No such file or directory
# STATUS: 65
