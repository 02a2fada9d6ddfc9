# A long script file is loaded from a file a window at a time, from a pipe
# or a FIFO whole: all give the same tree. A list longer than the window
# comes whole, and a file cut short within it ends too early. The JSON form,
# blanks before it too, is told apart by its first piece.
{
    printf '{"format": "tarn-script", "version": 5, "commands": [\n'
    printf '  {"level": 1, "type": "Lloop", "properties": {"List": "'
    seq -f 'item %05g\\r\\n' 1 40000 | tr -d '\n'
    printf '", "Variable": "item"}},\n'
    seq -f '  {"level": 2, "type": "Comment", "properties": {"Comment": "line %05g"}},' 1 20000
    printf '  {"level": 1, "type": "Comment", "properties": {"Comment": "last"}}\n]}\n'
} >long.json
tarn-cli import long.json -o long.trn
tarn-cli export long.trn >from-file.json
cat long.trn | tarn-cli export - >from-pipe.json
cmp from-file.json from-pipe.json && echo same
mkfifo named.trn
cat long.trn >named.trn &
tarn-cli export named.trn >from-fifo.json
wait
cmp from-file.json from-fifo.json && echo same
tarn-cli import from-file.json -o again.trn
cmp long.trn again.trn && echo same
tarn-cli show long.trn | tail -n 1
{ printf '\n \t'; cat long.json; } >blanks.json
tarn-cli show blanks.json | tail -n 1
head -c 300000 long.trn >cut.trn
tarn-cli show cut.trn
echo "status $?"
# STDOUT: same
# STDOUT: same
# STDOUT: same
# STDOUT:   last
# STDOUT:   last
# STDOUT: status 65
# STDERR: tarn-cli: cannot load cut.trn: the file ends too early
