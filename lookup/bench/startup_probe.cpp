// dravin's own start-up (main.cpp and executer, statement for statement), which
// then writes the steady clock once the window has been painted for the first
// time, and ends. bench_startup starts it from a host's tools folder, where it
// is installed, and reads that time.
#include "centring.h"
#include "file_system.h"
#include "message_boxes.h"
#include "settings_store.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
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
    dravin::preparerApplication(application);
    auto magasin = dravin::magasinDuSysteme();
    dravin::FichiersLocaux fichiers;
    talvanie::DialoguesQt dialogues;
    dravin::ResultatDemarrage r = dravin::demarrer(
        {*magasin, fichiers, dialogues, QDir::toNativeSeparators(QApplication::applicationDirPath())});
    if (!r.fenetre)
        return r.statut == 0 ? 4 : r.statut; // installed now: no window to time
    talvanie::centrer(*r.fenetre);
    PremierePeinture guet;
    r.fenetre->installEventFilter(&guet);
    r.fenetre->show();
    r.fenetre->focaliserCode();
    return application.exec();
}
