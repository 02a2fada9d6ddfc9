echo '{"format": "tarn-script", ' >broken.json
tarn-cli import broken.json -o out.trn
# STDERR: tarn-cli: broken.json: not valid JSON: {{...}}
# STATUS: 65
