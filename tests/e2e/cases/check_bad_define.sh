# check takes -D as run does: a bad name is a usage error before the script
# is read.
tarn-cli check -D 'a:b=1' missing.trn
# STDERR: tarn-cli: -D a:b=1: Variable name  must not include any ':' or ']' characters
# STATUS: 64
