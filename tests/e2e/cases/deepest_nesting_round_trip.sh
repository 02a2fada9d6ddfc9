# The deepest nesting a file may hold, 10,000 commands each the only child
# of the one before (List Loops over one value, a Comment last), imports,
# shows, exports, imports again to the same bytes and runs.
awk 'BEGIN {
    printf "{\"format\": \"tarn-script\", \"version\": 5, \"commands\": ["
    for (level = 1; level < 10000; level++)
        printf "{\"level\": %d, \"type\": \"Lloop\", \"properties\": {\"List\": \"x\", \"Variable\": \"v\"}},", level
    printf "{\"level\": 10000, \"type\": \"Comment\", \"properties\": {\"Comment\": \"bottom\"}}]}\n"
}' >deep.json
tarn-cli import deep.json -o deep.trn
tarn-cli show deep.trn >shown.txt
wc -l <shown.txt
tail -n 1 shown.txt | tr -d ' '
tarn-cli export deep.trn >again.json
tarn-cli import again.json -o again.trn
cmp deep.trn again.trn && echo "the same bytes"
tarn-cli run --non-interactive deep.trn
# STDOUT: 10001
# STDOUT: bottom
# STDOUT: the same bytes
# STDERR: Information: Script completed OK
