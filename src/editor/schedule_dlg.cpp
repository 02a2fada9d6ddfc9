/*
 * Builds a dialog that turns the saved script at a given path into a timed job, and checks the
 * timing as the user types. Each change of the calendar text refills a preview list, which comes
 * from the schedule code, as the job itself does. OK gathers the fields into one request and
 * closes the dialog only when that request succeeds; a failure or a refused replacement leaves it
 * open with the fields as they were. Cancel writes nothing.
 */
#include "editor/schedule_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "editor/message_boxes.h"
#include "schedule/calendar.h"
#include "schedule/schedule.h"
#include "schedule/unit_name.h"

namespace tarn::editor {

namespace {

constexpr int kShownRuns = 5;

// Puts line breaks between the lines and none after the last, so "a" and "b" give "a\nb" and an
// empty vector gives an empty string.
QString Joined(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    return texts.join('\n');
}

}  // namespace

ScheduleDlg::ScheduleDlg(const QString& scriptPath, QWidget* parent)
    : QDialog(parent),
      mScriptPath(scriptPath),
      mName(new QLineEdit(this)),
      mCalendar(new QComboBox(this)),
      mNextRuns(new QListWidget(this)),
      mStart(new QCheckBox(tr("&Start the timer now"), this)) {
    setWindowTitle(tr("Schedule Script"));
    mName->setText(QString::fromStdString(schedule::NameFromScript(scriptPath.toStdString())));
    auto* nameGroup = new QGroupBox(tr("&Name of schedule"), this);
    (new QVBoxLayout(nameGroup))->addWidget(mName);

    mCalendar->setEditable(true);
    // The choices are only suggestions: the box is editable, so whatever text stands in it is what
    // gets checked and scheduled.
    for (const char* choice : schedule::kCalendarChoices) mCalendar->addItem(choice);
    mCalendar->setCurrentText(QStringLiteral("daily"));
    auto* calendarGroup = new QGroupBox(tr("&When to run"), this);
    auto* calendarLayout = new QVBoxLayout(calendarGroup);
    calendarLayout->addWidget(mCalendar);
    calendarLayout->addWidget(new QLabel(tr("Next runs:"), calendarGroup));
    mNextRuns->setSelectionMode(QAbstractItemView::NoSelection);
    // It only shows; Tab goes from the calendar to the check box.
    mNextRuns->setFocusPolicy(Qt::NoFocus);
    calendarLayout->addWidget(mNextRuns);
    // Connected after the box is filled, since adding the first item and setting "daily" change
    // the text too. The call at the end of the constructor then fills the list once.
    connect(mCalendar, &QComboBox::currentTextChanged, this, &ScheduleDlg::ShowNextRuns);

    mStart->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ScheduleDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("Run the current script on a schedule, with a systemd timer"), this));
    layout->addWidget(nameGroup);
    layout->addWidget(calendarGroup);
    layout->addWidget(mStart);
    layout->addWidget(buttons);
    setMinimumWidth(380);
    ShowNextRuns();
}

void ScheduleDlg::ShowNextRuns() {
    mNextRuns->clear();
    const schedule::CalendarCheck check =
        schedule::CheckCalendar(mCalendar->currentText().toStdString(), kShownRuns);
    // Any other result shows its message in place of the times. OK stays enabled, as AddSchedule
    // gets the text in any case and reports its own error.
    if (check.result != schedule::CalendarCheck::Result::Valid) {
        mNextRuns->addItem(QString::fromStdString(check.message));
        return;
    }
    for (const std::string& time : check.nextRuns) mNextRuns->addItem(QString::fromStdString(time));
}

QString ScheduleDlg::CliProgram() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tarn-cli");
    const QString program = QFileInfo(beside).isExecutable()
                                ? beside
                                : QStandardPaths::findExecutable(QStringLiteral("tarn-cli"));
    // Links are resolved, so the timer names the real file: a link in /usr/local/bin to
    // /opt/tarn/tarn-cli yields the latter. An empty result passes through as the sign that none
    // was found.
    return program.isEmpty() ? program : QFileInfo(program).canonicalFilePath();
}

void ScheduleDlg::accept() {
    const QString program = CliProgram();
    if (program.isEmpty()) {
        MessageBoxes::Show(this, MessageIcon::Stop,
                           tr("tarn-cli, which the timer runs, is neither beside the editor nor "
                              "on PATH"));
        return;
    }
    schedule::AddRequest request;
    request.script = mScriptPath.toStdString();
    request.calendar = mCalendar->currentText().toStdString();
    request.name = mName->text().toStdString();
    request.enable = mStart->isChecked();
    request.program = program.toStdString();
    schedule::Outcome outcome = schedule::AddSchedule(request);
    // The first call finds out whether the name is taken; a filled `existing` means the user must
    // decide.
    if (!outcome.existing.empty()) {
        const QString question = tr("%1 exists already. Replace it with this schedule?")
                                     .arg(QString::fromStdString(outcome.existing));
        if (MessageBoxes::Confirm(this, question, tr("&Replace")) != QMessageBox::Yes) return;
        request.force = true;
        // The same request again with only `force` changed. Its outcome replaces the first, so the
        // status check below covers both ways here.
        outcome = schedule::AddSchedule(request);
    }
    if (outcome.status != 0) {
        // The dialog stays open, so the name or the calendar can be put right.
        MessageBoxes::Show(this, MessageIcon::Stop, QString::fromStdString(outcome.error));
        return;
    }
    QString text = Joined(outcome.report);
    if (!outcome.notes.empty()) text += "\n\n" + Joined(outcome.notes);
    MessageBoxes::Show(this, MessageIcon::Information, text);
    // The base class closes the dialog; a plain accept() would call this method again.
    QDialog::accept();
}

void ScheduleDlg::CreateFor(const QString& scriptPath, QWidget* parent) {
    ScheduleDlg dialog(scriptPath, parent);
    dialog.exec();
}

}  // namespace tarn::editor
