// Every window of the program opened offscreen through the program's own windows, on histories
// of 1,000, 10,000 and 100,000 attempts (results and arrangement files made here), and over an
// empty history ("0", the header alone) for the fixed cost of showing each window, timed from
// the click to the end of the window's first paint; beside it, in the same run on the same
// files, the peer: reading the files the window reads. Benchmarks are named "<attempts>/<what>":
//   confusions     取り違え opened over the grade analysis, as the trainee opens it: clicked a
//                  moment after the grade analysis shows
//   confusionsAtOnce  the same, clicked the moment the grade analysis is painted
//   analysisFirst  成績分析 at the first opening after a login, clicked a moment after the
//                  exercise window shows (the login and the moment are not timed)
//   analysis       成績分析 at a later opening
//   replay         再現 of the newest attempt
//   answer         正解表示 in the exercise window
//   settings       設定
//   exercise       the exercise window from the moment the password is accepted (the claiming
//                  of the trainee, the settings and the window itself) to its first paint
//   readResults    ResultsFile::read of the results file
//   readBoth       the results file and the arrangement file read
// and "login/passwordCheck", the check of the typed password against its stored salted hash,
// the login's deliberate cost, timed alone;
// and "1GiB/analysis", 成績分析 on a results file of 1 GiB of records, beside "1GiB/readFile",
// reading that file's bytes a block at a time, with the peak memory while the window opens.
// and, once, "start/login": a process of the program started until its login window is painted,
// beside "start/plainDialog": a process started until a plain Qt dialog of two labels, two fields
// and two buttons is painted.
// All in wall-clock time, measured here. After the table: peak memory while each window opens
// and the memory held after opening and closing every window twice, against the memory before.
// Under a real X server (QT_QPA_PLATFORM=xcb with DISPLAY set) painting costs more.

#include "LoggedIn.h"
#include "LoginControls.h"
#include "ProblemFixture.h"
#include "RatioTable.h"

#include "core/app/OneHeap.h"
#include "core/app/PasswordFile.h"
#include "core/app/TraineeSession.h"
#include "core/board/ProblemFolder.h"
#include "core/results/ArrangementFile.h"
#include "core/results/ResultsDate.h"
#include "core/results/ResultsFile.h"
#include "core/text/Cp932Text.h"
#include "core/text/RegularFile.h"
#include "ui/app/ProgramWindows.h"
#include "ui/app/TPasswordDlg.h"
#include "ui/exercise/TForm1.h"
#include "ui/exercise/TForm16.h"
#include "ui/results/ConfusionWindow.h"
#include "ui/results/ReplayWindow.h"
#include "ui/results/TOKBottomDlg.h"
#include "ui/settings/TPagesDlg.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace queldo;

namespace {

const int Sizes[] = {1000, 10000, 100000};
// The history of no attempts: what showing a window costs whatever the history.
const int Empty = 0;
const QString Trainee = QStringLiteral("bench");
const int Problems = 3; // installed with their pictures; the history names ten

// The records and their arrangements over a year of days: most pieces in place, a few swapped
// with a neighbour or left out, some problems no longer installed.
void writeHistory(const QString &stem, int attempts)
{
    QRandomGenerator random(quint32(attempts + 1));
    QByteArray results = *encodeCp932(ResultsHeader) + "\r\n";
    QByteArray arrangements = *encodeCp932(ArrangementHeader) + "\r\n";
    const QDate last = QDate::currentDate();
    const QDate first = last.addDays(-365);
    for (int r = 0; r < attempts; ++r) {
        ArrangementLine line;
        line.recordNumber = r;
        line.date = resultsDateText(first.addDays(qint64(r) * 366 / attempts));
        line.problemNumber = 1 + int(random.bounded(10));
        for (int s = 0; s < 46; ++s)
            line.places[std::size_t(s)] = {s, 0};
        for (int k = 0; k < 2; ++k) {
            const int s = int(random.bounded(44));
            std::swap(line.places[std::size_t(s)].piece,
                      line.places[std::size_t(s < 42 ? s + 2 : s - 2)].piece);
        }
        if (random.bounded(10) == 0)
            line.places[std::size_t(random.bounded(46))] = {-1, 0};
        std::array<int, 46> codes;
        for (int s = 0; s < 46; ++s)
            codes[std::size_t(s)] = line.places[std::size_t(s)].piece == s ? 1 : 0;
        results += ResultsFile::recordLine(r, line.date, line.problemNumber, codes,
                                           120 + int(random.bounded(900)))
                       .toLatin1() +
                   "\r\n";
        arrangements += ArrangementFile::lineText(line).toLatin1() + "\r\n";
    }
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("bench_windows: cannot write %s", qPrintable(path));
    };
    write(stem + QStringLiteral(".kek"), results);
    write(stem + QStringLiteral(".arr"), arrangements);
    write(stem + QStringLiteral(".pas"), "pw\r\n");
    write(stem + QStringLiteral(".set"), "0\r\n0\r\n0\r\n0.699999988079071\r\n");
}

// Waits for the first paint of a window whose class is named, from the moment the trigger runs:
// the time is taken once the paint has been done and the window's whole first frame is drawn.
// A modal window is closed from inside its own showing so that the trigger returns.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const char *className) : m_className(className)
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    /// Starts the time again, for a span that begins inside the trigger.
    void restartClock() { m_clock.restart(); }

    /// Seconds from the trigger to the painted window, or -1 when it was not painted within
    /// twenty seconds. close: how the window goes away again.
    double run(const std::function<void()> &trigger, const std::function<void(QWidget *)> &close)
    {
        m_close = close;
        m_clock.start();
        trigger();
        if (m_seconds < 0) {
            QEventLoop loop;
            m_loop = &loop;
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            loop.exec();
            m_loop = nullptr;
        }
        return m_seconds;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_seen || !watched->isWidgetType())
            return false;
        // The window itself or one it stands in (the answer window stands in the exercise
        // window): the paint of any of its parts is its own.
        QWidget *window = static_cast<QWidget *>(watched);
        while (window && qstrcmp(window->metaObject()->className(), m_className) != 0 &&
               window->objectName() != QLatin1String(m_className))
            window = window->parentWidget();
        if (!window)
            return false;
        m_seen = true;
        // Queued: it runs once the whole window has been painted and flushed.
        QTimer::singleShot(0, window, [this, window] {
            m_seconds = double(m_clock.nsecsElapsed()) / 1e9;
            m_close(window);
            if (m_loop)
                m_loop->quit();
        });
        return false;
    }

private:
    const char *m_className;
    QElapsedTimer m_clock;
    std::function<void(QWidget *)> m_close;
    QEventLoop *m_loop = nullptr;
    bool m_seen = false;
    double m_seconds = -1;
};

double timeToPaint(const char *className, const std::function<void()> &trigger,
                   const std::function<void(QWidget *)> &close)
{
    FirstPaint paint(className);
    return paint.run(trigger, close);
}

void rejectWindow(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

// A program folder with a trainee of the given history, whose windows are made afresh and
// logged in on demand.
struct Program
{
    QTemporaryDir dir;
    std::unique_ptr<ProgramWindows> windows;
    QString stem;
    int attempts = 0;

    QString problem(int number) const { return knownProblemNames().value(number - 1); }
    std::optional<ArrangementLine> newestReplayable() const
    {
        const auto lines = ArrangementFile::read(stem + QStringLiteral(".arr")).lines;
        if (lines.empty())
            return std::nullopt;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->problemNumber <= Problems)
                return *it;
        return lines.back();
    }
};

void startProgram(Program &p)
{
    p.windows.reset();
    p.windows = bench::loggedIn(p.dir.path(), Trainee, QStringLiteral("pw"));
    // A problem on the board for the answer window, not started: 成績分析 stays possible.
    p.windows->exercise()->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
}

// A trainee's click comes once the window before is on the screen and looked at (the exercise
// window after the login, 成績分析 before 取り違え), by when the program has done what it does
// while it waits.
void settleBeforeTheClick()
{
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::map<int, std::unique_ptr<Program>> programs;

Program &programFor(int attempts)
{
    std::unique_ptr<Program> &slot = programs[attempts];
    if (slot)
        return *slot;
    slot = std::make_unique<Program>();
    Program &p = *slot;
    p.attempts = attempts;
    QDir root(p.dir.path());
    root.mkpath(QStringLiteral("Images"));
    for (int k = 0; k < Problems; ++k)
        test::writeProblemFolder(root.filePath(QStringLiteral("Images")), p.problem(k + 1),
                                 {60, 14, quint32(k + 1)});
    root.mkpath(QStringLiteral("Result/") + Trainee);
    p.stem = root.filePath(QStringLiteral("Result/%1/%1").arg(Trainee));
    writeHistory(p.stem, attempts);
    startProgram(p);
    return p;
}

// A results file of about `bytes` of records, written a line at a time, for a trainee with no
// arrangements: the grade analysis alone reads it.
Program &longHistory(qint64 bytes)
{
    std::unique_ptr<Program> &slot = programs[-1];
    if (slot)
        return *slot;
    slot = std::make_unique<Program>();
    Program &p = *slot;
    QDir root(p.dir.path());
    root.mkpath(QStringLiteral("Images"));
    for (int k = 0; k < Problems; ++k)
        test::writeProblemFolder(root.filePath(QStringLiteral("Images")), p.problem(k + 1),
                                 {60, 14, quint32(k + 1)});
    root.mkpath(QStringLiteral("Result/") + Trainee);
    p.stem = root.filePath(QStringLiteral("Result/%1/%1").arg(Trainee));
    writeHistory(p.stem, 0);
    QFile file(p.stem + QStringLiteral(".kek"));
    if (!file.open(QIODevice::Append))
        qFatal("bench_windows: cannot write %s", qPrintable(file.fileName()));
    // Ten thousand different records, written over and over: the grade analysis never reads
    // field 0, so the repeated numbers change nothing of its work.
    QRandomGenerator random(7);
    const QDate last = QDate::currentDate();
    std::array<int, 46> codes;
    QByteArray block;
    for (int r = 0; r < 10000; ++r) {
        for (int s = 0; s < 46; ++s)
            codes[std::size_t(s)] = random.bounded(12) == 0 ? 0 : 1;
        block += ResultsFile::recordLine(r, resultsDateText(last.addDays(-(r / 20))), 1 + r % 10,
                                         codes, 120 + int(random.bounded(900)))
                     .toLatin1() +
                 "\r\n";
    }
    while (file.size() + block.size() < bytes)
        file.write(block);
    p.attempts = -1;
    startProgram(p);
    return p;
}

double longHistoryPeakMb = NAN;
double longHistoryFileMb = NAN;

double readFileBytes(Program &p)
{
    QElapsedTimer clock;
    clock.start();
    RegularFileReader file;
    if (!file.open(p.stem + QStringLiteral(".kek")))
        return -1;
    std::vector<char> block(std::size_t(4) << 20);
    qint64 total = 0;
    for (qint64 got; (got = file.read(block.data(), qint64(block.size()))) > 0;)
        total += got;
    benchmark::DoNotOptimize(total);
    return double(clock.nsecsElapsed()) / 1e9;
}

// Over the grade analysis, as the trainee reaches it; only 取り違え is timed, clicked a moment
// after the grade analysis shows or, with atOnce, the moment it is painted.
double openConfusionsOver(Program &p, bool atOnce)
{
    double seconds = -1;
    timeToPaint(
        "queldo::TOKBottomDlg",
        [&] {
            p.windows->exercise()->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
        },
        [&](QWidget *analysis) {
            if (!atOnce)
                settleBeforeTheClick();
            seconds = timeToPaint(
                "queldo::ConfusionWindow",
                [&] {
                    p.windows->analysis()
                        .findChild<QPushButton *>(QStringLiteral("ConfusionButton"))
                        ->click();
                },
                rejectWindow);
            rejectWindow(analysis);
        });
    return seconds;
}

double openConfusions(Program &p)
{
    return openConfusionsOver(p, false);
}

double openConfusionsAtOnce(Program &p)
{
    return openConfusionsOver(p, true);
}

double openAnalysis(Program &p)
{
    return timeToPaint(
        "queldo::TOKBottomDlg",
        [&] {
            p.windows->exercise()->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
        },
        rejectWindow);
}

double openReplay(Program &p, const std::optional<ArrangementLine> &line)
{
    if (!line)
        return -1;
    return timeToPaint(
        "queldo::ReplayWindow", [&] { emit p.windows->confusions().replayRequested(*line); },
        rejectWindow);
}

// As 正解表示 shows it, which the exercise window allows only after a scoring that would lengthen
// the history: the answer of the problem on the board, over its spread.
double openAnswer(Program &p)
{
    TForm1 &form = *p.windows->exercise();
    return timeToPaint(
        "queldo::TForm16",
        [&] {
            p.windows->AnswerWindow().prepare(form.boardView().spread()->size(),
                                              form.boardView().problem().SourceBitmap,
                                              p.windows->session()->settings().EffectiveScale,
                                              form.boardView().isFemaleProblem());
            p.windows->AnswerWindow().showOver(form.boardView().spread());
        },
        [&](QWidget *) { p.windows->AnswerWindow().close(); });
}

double openSettings(Program &p)
{
    return timeToPaint(
        "queldo::TPagesDlg",
        [&] { p.windows->exercise()->findChild<QAction *>(QStringLiteral("Setting1"))->trigger(); },
        rejectWindow);
}

double openExercise(Program &p)
{
    p.windows.reset();
    p.windows = std::make_unique<ProgramWindows>(p.dir.path(), p.dir.path(), 1);
    p.windows->start();
    bench::waitAtTheLogin();
    TPasswordDlg &dialog = p.windows->login();
    const test::LoginControls login(dialog);
    login.ID->setText(Trainee);
    login.Password->setText(QStringLiteral("pw"));
    // The trainee is claimed right after the password is accepted: the time starts there, the
    // password check before it being timed on its own.
    FirstPaint paint("queldo::TForm1");
    const auto claim = dialog.claimTrainee;
    dialog.claimTrainee = [&paint, claim](const QString &id) {
        paint.restartClock();
        return claim(id);
    };
    const double seconds = paint.run([&] { login.OKBtn->click(); }, [](QWidget *) {});
    dialog.claimTrainee = claim;
    p.windows->exercise()->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    return seconds;
}

// The stored line is a hash once the trainee has logged in (the files are written with the
// password in plain text, as an older installation left them, and the first login stores it
// hashed): a plain line would time a string comparison.
std::optional<HashCost> storedHashCost(Program &p)
{
    return hashCost(readPasswordFile(p.stem + QStringLiteral(".pas")).line);
}

double checkPassword(Program &p)
{
    const StoredPassword stored = readPasswordFile(p.stem + QStringLiteral(".pas"));
    if (!hashCost(stored.line))
        return -1;
    QElapsedTimer clock;
    clock.start();
    const bool matches = passwordMatches(stored.line, QStringLiteral("pw"));
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return matches ? seconds : -1;
}

double readResults(Program &p)
{
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(ResultsFile::read(p.stem + QStringLiteral(".kek")).records.size());
    return double(clock.nsecsElapsed()) / 1e9;
}

double readBoth(Program &p)
{
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(ResultsFile::read(p.stem + QStringLiteral(".kek")).records.size());
    benchmark::DoNotOptimize(ArrangementFile::read(p.stem + QStringLiteral(".arr")).lines.size());
    return double(clock.nsecsElapsed()) / 1e9;
}

class PlainDialog : public QDialog
{
public:
    PlainDialog()
    {
        setObjectName(QStringLiteral("PlainDialog"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("ID"), this));
        layout->addWidget(new QLineEdit(this));
        layout->addWidget(new QLabel(QStringLiteral("Password"), this));
        layout->addWidget(new QLineEdit(this));
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(new QPushButton(QStringLiteral("OK"), this));
        buttons->addWidget(new QPushButton(QStringLiteral("Cancel"), this));
        layout->addLayout(buttons);
    }
};

// The child's side of a start: the program's windows made and the login shown (or the plain
// dialog), "painted" written once its first frame is drawn.
int paintAtStart(QApplication &app, const QString &what, const QString &folder)
{
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<PlainDialog> plain;
    const bool login = what == QLatin1String("login");
    const double seconds = timeToPaint(
        login ? "queldo::TPasswordDlg" : "PlainDialog",
        [&] {
            if (login) {
                windows = std::make_unique<ProgramWindows>(folder, folder, 1);
                windows->start();
            } else {
                plain = std::make_unique<PlainDialog>();
                plain->show();
            }
        },
        // Told the moment the frame is drawn: the windows the program makes once the login is
        // on the screen are made after it, while the trainee reads it.
        [](QWidget *) {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
        });
    if (seconds < 0) {
        std::fputs("not painted\n", stdout);
        std::fflush(stdout);
    }
    app.processEvents();
    return seconds < 0;
}

// From starting a process of this program to its window painted, as a trainee starts the
// program: the loading of Qt and its plugins counts on both sides.
double startAndPaint(const QString &what, const QString &folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--paint-at-start"), what, folder});
    while (!child.canReadLine() && child.waitForReadyRead(20000)) {
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const bool painted = child.readLine().startsWith("painted");
    child.waitForFinished(20000);
    return painted ? seconds : -1;
}

std::string caseOf(int attempts)
{
    return std::to_string(attempts);
}

void add(const std::string &name, int iterations, std::function<double()> fn)
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [fn](benchmark::State &state) {
                                     for (auto _ : state) {
                                         const double seconds = fn();
                                         if (seconds < 0) {
                                             state.SkipWithError("the window was not painted");
                                             return;
                                         }
                                         state.SetIterationTime(seconds);
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
}

// Resident and peak resident memory of the process, in MB, from /proc.
double statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return NAN;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    return NAN;
}

double residentMb()
{
    // What the allocator keeps for later is not held by the windows.
    malloc_trim(0);
    return statusMb("VmRSS:");
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void registerAll(const QString &startFolder)
{
    // Over an empty history, the windows that show it; a replay has no attempt to show.
    {
        const int n = Empty;
        const std::string c = caseOf(n) + "/";
        const auto on = [n](double (*fn)(Program &)) {
            return [n, fn] { return fn(programFor(n)); };
        };
        add(c + "confusions", 5, on(openConfusions));
        add(c + "confusionsAtOnce", 5, on(openConfusionsAtOnce));
        add(c + "analysisFirst", 5, [n] {
            Program &p = programFor(n);
            startProgram(p);
            settleBeforeTheClick();
            return openAnalysis(p);
        });
        add(c + "analysis", 5, on(openAnalysis));
        add(c + "answer", 5, on(openAnswer));
        add(c + "settings", 5, on(openSettings));
        add(c + "exercise", 5, on(openExercise));
    }
    for (int n : Sizes) {
        const int iterations = n >= 100000 ? 2 : 5;
        const std::string c = caseOf(n) + "/";
        const auto on = [n](double (*fn)(Program &)) {
            return [n, fn] { return fn(programFor(n)); };
        };
        add(c + "confusions", iterations, on(openConfusions));
        add(c + "confusionsAtOnce", iterations, on(openConfusionsAtOnce));
        add(c + "analysisFirst", iterations, [n] {
            Program &p = programFor(n);
            startProgram(p);
            settleBeforeTheClick();
            return openAnalysis(p);
        });
        add(c + "analysis", iterations, on(openAnalysis));
        add(c + "replay", iterations, [n] {
            Program &p = programFor(n);
            return openReplay(p, p.newestReplayable());
        });
        add(c + "answer", iterations, on(openAnswer));
        add(c + "settings", iterations, on(openSettings));
        add(c + "exercise", iterations, on(openExercise));
        add(c + "readResults", iterations, on(readResults));
        add(c + "readBoth", iterations, on(readBoth));
    }
    add("login/passwordCheck", 5, [] { return checkPassword(programFor(Sizes[0])); });
    add("1GiB/analysis", 1, [] {
        // A new program each time: a later showing of the same file would not read it again.
        Program &p = longHistory(qint64(1) << 30);
        startProgram(p);
        QApplication::processEvents();
        const double start = residentMb();
        resetPeak();
        const double seconds = openAnalysis(p);
        longHistoryPeakMb = statusMb("VmHWM:") - start;
        longHistoryFileMb = double(QFileInfo(p.stem + QStringLiteral(".kek")).size()) / 1048576;
        return seconds;
    });
    add("1GiB/readFile", 1, [] { return readFileBytes(longHistory(qint64(1) << 30)); });
    add("start/login", 5,
        [startFolder] { return startAndPaint(QStringLiteral("login"), startFolder); });
    add("start/plainDialog", 5,
        [startFolder] { return startAndPaint(QStringLiteral("plain"), startFolder); });
}

// Peak memory while each window opens (from the memory before it), and the memory held after
// every window has been opened and closed twice, against the memory after the login.
void measureMemory(int attempts, bench::RatioTable &table, bool &missed)
{
    Program &p = programFor(attempts);
    const std::optional<ArrangementLine> line = p.newestReplayable();
    startProgram(p);
    QApplication::processEvents();
    const double before = residentMb();
    struct Opening
    {
        const char *name;
        std::function<double()> open;
    };
    const std::vector<Opening> openings{{"confusions", [&] { return openConfusions(p); }},
                                        {"analysis", [&] { return openAnalysis(p); }},
                                        {"replay", [&] { return openReplay(p, line); }},
                                        {"answer", [&] { return openAnswer(p); }},
                                        {"settings", [&] { return openSettings(p); }}};
    std::string peaks;
    double afterFirstRound = NAN;
    for (int round = 0; round < 2; ++round) {
        for (const Opening &opening : openings) {
            const double start = residentMb();
            resetPeak();
            opening.open();
            QApplication::processEvents();
            if (round == 0) {
                char text[80];
                std::snprintf(text, sizeof text, "%s%s +%.0f MB (kept %+.1f)",
                              peaks.empty() ? "" : ", ", opening.name, statusMb("VmHWM:") - start,
                              residentMb() - start);
                peaks += text;
            }
        }
        if (round == 0)
            afterFirstRound = residentMb();
    }
    const double after = residentMb();
    char text[600];
    std::snprintf(text, sizeof text,
                  "memory %6d attempts: %.1f MB after the login, %.1f MB after opening and "
                  "closing every window once, %.1f MB twice; peak while opening: %s",
                  attempts, before, afterFirstRound, after, peaks.c_str());
    table.info(text);
    const double ratio = after / before;
    const bool met = ratio <= 1.1;
    missed = missed || !met;
    std::printf("ratio\tmemory held after every window twice\t%d attempts\tafter / before\t%.3f\t"
                "%.3f\t-\t1\teach <= 1.1\t%s\n",
                attempts, ratio, ratio, met ? "met" : "MISSED");
}

bool printTable(const bench::MedianReporter &times)
{
    bench::RatioTable table(times);
    // The goal is at 10,000 attempts; at 1,000 the reading is so short that the window's own
    // painting, the same at any length, is all there is to see.
    const bench::Goal twice{NAN, 2};
    for (int n : Sizes) {
        const std::string data = std::to_string(n) + " attempts";
        const bench::Goal goal = n == 10000 ? twice : bench::Goal{};
        // Beside each window's row, informative: the same window over an empty history, against
        // the same reading, and what the history adds to the window, against the reading.
        const struct
        {
            const char *window;
            const char *name;
            const char *reading;
        } rows[] = {{"取り違え opening", "confusions", "readBoth"},
                    {"成績分析 first opening", "analysisFirst", "readResults"},
                    {"成績分析 later opening", "analysis", "readResults"}};
        for (const auto &row : rows) {
            table.pair(row.window, data, caseOf(n), row.name, row.reading, goal);
            table.named(std::string(row.window) + ", empty history (fixed cost)", data,
                        caseOf(Empty) + "/" + row.name, caseOf(n) + "/" + row.reading);
            table.share(std::string(row.window) + ", the history's share", data, caseOf(n),
                        caseOf(Empty), row.name, row.reading);
        }
        // Informative: clicked before the files can have been read while 成績分析 shows.
        table.pair("取り違え clicked the moment 成績分析 is painted", data, caseOf(n),
                   "confusionsAtOnce", "readBoth", {});
    }
    table.pair("login window painted", "program start", "start", "login", "plainDialog",
               {NAN, 1.5});
    table.pair("成績分析 on a long results file", "1 GiB of records", "1GiB", "analysis",
               "readFile", {NAN, 5});

    char text[300];
    std::snprintf(text, sizeof text,
                  "windows (%s): medians of %d repetitions, wall-clock time from the click to "
                  "the painted window",
                  qPrintable(QGuiApplication::platformName()), times.repetitions());
    table.info(text);
    bool missed = table.anyMissed();
    const char *windows[] = {"confusions", "confusionsAtOnce", "analysisFirst", "analysis",
                             "replay",     "answer",           "settings",      "exercise"};
    {
        std::string line = "windows over an empty history:";
        for (const char *w : windows) {
            const double ms = times.seconds(caseOf(Empty) + "/" + w) * 1e3;
            if (!std::isnan(ms)) {
                std::snprintf(text, sizeof text, " %s %.1f ms,", w, ms);
                line += text;
            }
        }
        if (line.back() == ',') {
            line.pop_back();
            table.info(line +
                       " (the fixed cost of showing each window; a replay needs an attempt)");
        }
    }
    for (int n : Sizes) {
        std::string line = "windows " + std::to_string(n) + " attempts:";
        const double limit = n >= 100000 ? 300 : 100;
        bool allUnder = true;
        for (const char *w : windows) {
            const double ms = times.seconds(caseOf(n) + "/" + w) * 1e3;
            std::snprintf(text, sizeof text, " %s %.1f ms,", w, ms);
            line += text;
            allUnder = allUnder && !(ms >= limit);
        }
        std::snprintf(text, sizeof text,
                      " read results %.2f ms, both files %.2f ms; every window under %.0f ms: %s",
                      times.seconds(caseOf(n) + "/readResults") * 1e3,
                      times.seconds(caseOf(n) + "/readBoth") * 1e3, limit,
                      allUnder ? "met" : "not met");
        line += text;
        table.info(line);
    }
    if (const std::optional<HashCost> cost = storedHashCost(programFor(Sizes[0]))) {
        std::snprintf(text, sizeof text,
                      "password check %.1f ms, part of the login and not of the exercise window: "
                      "argon2id at m=%llu KiB, t=%llu, p=%llu, a deliberately slow salted hash",
                      times.seconds("login/passwordCheck") * 1e3,
                      static_cast<unsigned long long>(cost->memoryKiB),
                      static_cast<unsigned long long>(cost->passes),
                      static_cast<unsigned long long>(cost->lanes));
        table.info(text);
    }
    std::snprintf(text, sizeof text, "login window painted %.1f ms, a plain dialog %.1f ms",
                  times.seconds("start/login") * 1e3, times.seconds("start/plainDialog") * 1e3);
    table.info(text);

    // A run filtered to some benchmarks (a profile of one window) measures no memory where it
    // opened no window.
    for (int n : Sizes)
        if (!std::isnan(times.seconds(caseOf(n) + "/analysis")))
            measureMemory(n, table, missed);
    if (!std::isnan(longHistoryPeakMb)) {
        std::snprintf(text, sizeof text,
                      "memory 成績分析 on a %.0f MB results file: peak %.0f MB above the memory "
                      "before, %.2f times the file",
                      longHistoryFileMb, longHistoryPeakMb, longHistoryPeakMb / longHistoryFileMb);
        table.info(text);
        const double ratio = longHistoryPeakMb / longHistoryFileMb;
        const bool met = ratio <= 1;
        missed = missed || !met;
        std::printf("ratio\tpeak memory while 成績分析 opens\t1 GiB of records\tpeak / file size\t"
                    "%.3f\t%.3f\t-\t1\teach <= 1\t%s\n",
                    ratio, ratio, met ? "met" : "MISSED");
    }
    return missed;
}

} // namespace

int main(int argc, char **argv)
{
    useOneHeapForEveryThread(); // as the program does
    // Whole lines in the log: the offscreen platform's warnings reach the same file unbuffered.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--paint-at-start") == 0)
        return paintAtStart(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    QTemporaryDir start;
    QDir(start.path()).mkpath(QStringLiteral("Images"));
    QDir(start.path()).mkpath(QStringLiteral("Result"));
    registerAll(start.path());
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printTable(reporter);
    programs.clear();
    return 0;
}
