# A script that cannot be read is status 65 and runs nothing.
tarn-cli run missing.trn
# STDERR: tarn-cli: {{...}}missing.trn{{...}}
# STATUS: 65
