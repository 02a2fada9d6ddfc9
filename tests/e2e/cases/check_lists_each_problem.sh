# check prints one line per problem, INDEX LABEL: PROBLEM with the index
# that show --numbers gives, and ends with status 1; -D counts a name as
# set, as run's -D sets it.
tarn-cli import /dev/stdin -o faulty.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "commands": [
  {"level": 1, "type": "Assign", "properties": {"Variable": "greeting", "Value": "Hello, [name]"}},
  {"level": 1, "type": "Write", "properties": {"File": "", "Message": "[greeting]"}},
  {"level": 1, "type": "Lloop", "properties": {"List": "a\nb", "Variable": "item"}},
  {"level": 1, "type": "Run", "properties": {"Command": "true", "Wait": 0, "Variable": "rc"}},
  {"level": 1, "type": "Exit", "properties": {}},
  {"level": 1, "type": "Alert", "properties": {"Message": "[item] done"}}
 ]}
JSON
tarn-cli show --numbers faulty.trn
tarn-cli check -D name=World faulty.trn
echo "status $?"
tarn-cli check faulty.trn
# STDOUT: 0 Script
# STDOUT: 1   greeting = Hello, [name]
# STDOUT: 2   Write to file <<blank>>
# STDOUT: 3   For all items in list
# STDOUT: 4   Run true
# STDOUT: 5   Exit
# STDOUT: 6   Information: [item] done
# STDOUT: 2 Write to file <<blank>>: the file name is empty
# STDOUT: 3 For all items in list: it holds no commands
# STDOUT: 4 Run true: the exit-code variable "rc" always holds 0: the script does not wait for the program
# STDOUT: 6 Information: [item] done: it can never run: an Exit comes before it at the same level
# STDOUT: status 1
# STDOUT: 1 greeting = Hello, [name]: the variable "name" is read but never set
# STDOUT: 2 Write to file <<blank>>: the file name is empty
# STDOUT: 3 For all items in list: it holds no commands
# STDOUT: 4 Run true: the exit-code variable "rc" always holds 0: the script does not wait for the program
# STDOUT: 6 Information: [item] done: it can never run: an Exit comes before it at the same level
# STATUS: 1
