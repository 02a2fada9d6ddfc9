# Texts that are not UTF-8 travel as hex and come back unchanged.
cat >latin1.json <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mVersion.Description": {"hex": "436166e9"}},
 "commands": [{"level": 1, "type": "Comment", "properties": {"Comment": {"hex": "e9e8ff00"}}}]}
JSON
tarn-cli import latin1.json -o latin1.trn &&
    tarn-cli export latin1.trn >exported.json &&
    tarn-cli import exported.json -o again.trn &&
    cmp latin1.trn again.trn &&
    grep -c -e '"hex": "436166e9"' -e '"hex": "e9e8ff00"' exported.json
# STDOUT: 2
