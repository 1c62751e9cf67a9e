#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the program's top window active where nothing else does: under an X server with no
// window manager (the desktop run without a display), no one gives the keyboard to a window
// as it opens, nor back to the window below when the active one closes, and Qt counts a
// window as active only once the X focus is given to it. The soft keys are shortcuts, and
// shortcuts fire only in the active window. Installed on the application, this does what
// the instrument's framebuffer does by itself: a window that opens is activated, and when
// the active window closes, the window shown before it that is still open is activated.
// Splash screens, pop-ups, tool tips and windows that take no focus are passed over.
class TopWindowActivation : public QObject
{
    Q_OBJECT
public:
    explicit TopWindowActivation(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_shown; // open windows that take the keys, the last shown last
};
