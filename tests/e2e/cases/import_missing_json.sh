tarn-cli import missing.json -o out.trn
# STDERR: tarn-cli: cannot open missing.json: No such file or directory
# STATUS: 65
