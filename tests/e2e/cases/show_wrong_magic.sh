# A file without the magic words is refused with the loader's message.
printf 'KESTTARX\005\000\000\000\000\000\000\000' >bad.trn
tarn-cli show bad.trn
# STDERR: tarn-cli: This is not a valid script file
# STDERR: tarn-cli: cannot load bad.trn: not a script file
# STATUS: 65
