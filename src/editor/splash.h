// CSplashWnd: the picture shown for 750 ms at start-up, hidden earlier by
// the first key or mouse press anywhere in the program, which it consumes.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace tarn::editor {

class CSplashWnd : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kShowMilliseconds = 750;

    explicit CSplashWnd(QWidget* owner);
    ~CSplashWnd() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void HideSplash();

    QPixmap mPicture;
    QTimer mTimer;
};

}  // namespace tarn::editor
