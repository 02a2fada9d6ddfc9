# The README's two lines make git diff a .trn file as the numbered tree.
command -v git >/dev/null || { echo "skipped: git is not installed"; exit 77; }
export GIT_CONFIG_NOSYSTEM=1 HOME=$PWD
git init -q repo && cd repo
git config user.email tester@example.invalid
git config user.name tester
echo '*.trn diff=tarn' >.gitattributes
git config diff.tarn.textconv "tarn-cli show --numbers"
script() {
    printf '{"format": "tarn-script", "version": 5, "commands": [
  {"level": 1, "type": "Comment", "properties": {"Comment": "first"}},
  {"level": 1, "type": "Assign", "properties": {"Variable": "name", "Value": "%s"}}]}' "$1" >job.json
    tarn-cli import job.json -o job.trn
}
script World
git add .gitattributes job.trn && git commit -qm one
script Moon
git diff --no-color job.trn | sed -n '/^@@/,$p'
# STDOUT: @@ -1,3 +1,3 @@
# STDOUT:  0 Script
# STDOUT:  1   first
# STDOUT: -2   name = World
# STDOUT: +2   name = Moon
