// The program's own start-up (main.cpp, statement for statement), which then
// writes the steady clock once the window has been painted for the first time,
// and ends. bench_startup starts it and reads that time.
#include "centring.h"
#include "startup.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class PremierePeinture : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_vue) {
            m_vue = true;
            // once this paint and its flush are over
            QTimer::singleShot(0, this, [] {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch());
                std::printf("%lld\n", static_cast<long long>(ns.count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_vue = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    delai::preparerApplication(application);
    talvanie::DialoguesQt dialogues;
    const delai::ResultatDemarrage demarrage = delai::demarrer(QCoreApplication::arguments().mid(1), dialogues);
    if (!demarrage.fenetre)
        return demarrage.statut;
    talvanie::centrer(*demarrage.fenetre);
    PremierePeinture guet;
    demarrage.fenetre->installEventFilter(&guet);
    demarrage.fenetre->show();
    return application.exec();
}
