# -D sets variables when the run starts; a value is stored as typed and
# expanded where it is used, so it may name other variables.
. "$HELPERS"
write_script greet.trn '[out]' '[greeting]'
tarn-cli run -D out=greeting.txt --define 'greeting=Hello, [name]=' -D name=World greet.trn
cat greeting.txt; echo
# STDOUT: Hello, World=
