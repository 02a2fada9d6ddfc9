// ScheduleDlg: File, Schedule...: a systemd timer that runs the saved
// script unattended, written by the same code as tarn-cli schedule add.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace tarn::editor {

class ScheduleDlg : public QDialog {
    Q_OBJECT
  public:
    ScheduleDlg(const QString& scriptPath, QWidget* parent);

    QLineEdit* NameEdit() const { return mName; }
    QComboBox* CalendarBox() const { return mCalendar; }
    QListWidget* NextRunsList() const { return mNextRuns; }
    QCheckBox* StartBox() const { return mStart; }

    // Shows the dialog for `scriptPath`; OK writes the schedule.
    static void CreateFor(const QString& scriptPath, QWidget* parent);

    // The tarn-cli that the timer runs: beside the editor, else on PATH;
    // empty when there is none.
    static QString CliProgram();

  public slots:
    void accept() override;

  private:
    void ShowNextRuns();

    QString mScriptPath;
    QLineEdit* mName;
    QComboBox* mCalendar;
    QListWidget* mNextRuns;
    QCheckBox* mStart;
};

}  // namespace tarn::editor
