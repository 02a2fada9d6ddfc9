# A file that ends inside the tree fails as a whole and prints nothing.
head -c 40 "$EXAMPLES/hello.trn" >short.trn
tarn-cli show short.trn
# STDERR: tarn-cli: cannot load short.trn: {{...}}
# STATUS: 65
