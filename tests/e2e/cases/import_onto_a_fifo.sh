# A save onto something that is not a regular file leaves it as it is and
# ends with status 73.
tarn-cli export "$EXAMPLES/hello.trn" >hello.json
mkfifo pipe
tarn-cli import hello.json -o pipe
echo "import: $?"
test -p pipe && echo "still a FIFO"
ln -s missing dangling
tarn-cli import hello.json -o dangling
echo "import: $?"
test -e missing || echo "nothing made"
# STDOUT: import: 73
# STDOUT: still a FIFO
# STDOUT: import: 73
# STDOUT: nothing made
# STDERR: tarn-cli: cannot write pipe: it is not a regular file
# STDERR: tarn-cli: cannot write dangling: the link points to no file
