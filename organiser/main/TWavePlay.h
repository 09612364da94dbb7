// The short thread that plays the program's sound, so the window never waits for it.
#pragma once

#include <QThread>

namespace organiser {

class TWavePlay : public QThread {
    Q_OBJECT
public:
    // Starts a thread that plays the file once and then deletes itself.
    static void Start(const QString& path);

protected:
    void run() override;

private:
    explicit TWavePlay(QString path);
    QString path_;
};

} // namespace organiser
