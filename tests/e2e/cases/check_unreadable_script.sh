# A script that cannot be read is status 65, as for every other subcommand,
# and no problem is listed.
printf 'not a script' >garbage.trn
tarn-cli check garbage.trn
echo "status $?"
tarn-cli check missing.trn
# STDOUT: status 65
# STDERR: tarn-cli: This is not a valid script file
# STDERR: tarn-cli: cannot load garbage.trn: not a script file
# STDERR: tarn-cli: cannot open missing.trn: No such file or directory
# STATUS: 65
