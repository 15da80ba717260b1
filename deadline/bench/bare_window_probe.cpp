// The floor of a window's start: a bare QWidget window with one QLabel, built
// as the programs are, which writes the steady clock once it has been painted
// for the first time, and ends. bench_startup sets the windows' start against it.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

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
    QWidget fenetre;
    auto *disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(new QLabel(QStringLiteral("Fenêtre nue"), &fenetre));
    PremierePeinture guet;
    fenetre.installEventFilter(&guet);
    fenetre.show();
    return application.exec();
}
