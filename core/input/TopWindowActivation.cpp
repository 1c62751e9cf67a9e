#include "TopWindowActivation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace
{
bool takesKeys(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
           !widget->testAttribute(Qt::WA_ShowWithoutActivating) &&
           !(widget->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}
} // namespace

TopWindowActivation::TopWindowActivation(QObject *parent) : QObject(parent) {}

bool TopWindowActivation::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (!takesKeys(widget))
        return QObject::eventFilter(watched, event);
    m_shown.removeAll(QPointer<QWidget>(widget));
    m_shown.removeAll(QPointer<QWidget>());
    if (type == QEvent::Show) {
        m_shown.append(widget);
        widget->activateWindow();
        return QObject::eventFilter(watched, event);
    }
    // Qt has already let go of the hidden window as the active one, but the window system
    // has not yet told it where the keyboard went: it still names the hidden window as its
    // focus only if that one had the keyboard. A window of the program that closes while
    // another program has the keyboard leaves the keyboard there.
    const QWindow *handle = widget->windowHandle();
    if (!handle || QGuiApplication::focusWindow() != handle)
        return QObject::eventFilter(watched, event);
    for (int i = m_shown.size() - 1; i >= 0; --i) {
        QWidget *below = m_shown.at(i);
        if (below->isVisible()) {
            below->activateWindow();
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
