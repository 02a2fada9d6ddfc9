# --quiet leaves out the summary of a run that ends OK, Information alerts
# with only OK and the prompts that --on-question answered: stderr stays
# empty. What the script's programs print stays.
tarn-cli import /dev/stdin -o quiet.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0},
 "commands": [
  {"level": 1, "type": "Alert", "properties": {"Message": "Starting", "Type": 0}},
  {"level": 1, "type": "Alert", "properties": {"Message": "Go on?", "Type": 3, "Buttons": 2}},
  {"level": 1, "type": "Execute", "properties": {"Command": "echo from the program"}}
 ]}
JSON
tarn-cli run --quiet quiet.trn
# STDOUT: from the program
