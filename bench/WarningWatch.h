#pragma once

#include <QString>
#include <QtGlobal>

// Notes the warnings logged while it lives, and passes every message on. The data manager
// logs a reply it does not take (the first of a kind, then each tenfold), so a feed that
// left none behind had every reply taken.
class WarningWatch
{
public:
    WarningWatch()
    {
        s_count = 0;
        s_first.clear();
        s_previous = qInstallMessageHandler(&WarningWatch::handle);
    }
    ~WarningWatch() { qInstallMessageHandler(s_previous); }
    WarningWatch(const WarningWatch &) = delete;
    WarningWatch &operator=(const WarningWatch &) = delete;

    int count() const { return s_count; }
    // The first warning, to be given as the reason a benchmark failed.
    QByteArray first() const { return s_first.toLocal8Bit(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if ((type == QtWarningMsg || type == QtCriticalMsg) && s_count++ == 0)
            s_first = message;
        s_previous(type, context, message);
    }
    inline static int s_count = 0;
    inline static QString s_first;
    inline static QtMessageHandler s_previous = nullptr;
};
