#!/usr/bin/python3
# The result of a run or a schedule as one task: its message, and under
# --diff the lines of what the run did (or, in check mode, would do). The
# role decides changed and failed with changed_when and failed_when.
from ansible.module_utils.basic import AnsibleModule


def main():
    module = AnsibleModule(
        argument_spec=dict(
            msg=dict(type="str", required=True),
            lines=dict(type="list", elements="str", default=[]),
        ),
        supports_check_mode=True,
    )
    result = dict(changed=False, msg=module.params["msg"])
    lines = module.params["lines"]
    if lines:
        result["diff"] = dict(before="", after="".join(line + "\n" for line in lines))
    module.exit_json(**result)


if __name__ == "__main__":
    main()
