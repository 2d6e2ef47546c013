#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// One log record: kind "s" (main window) or "p" (patching window).
struct LogRecord {
    QString kind;
    int level = 0;
    QString time;
    QString text; // with its "*Warning* - " / "*ERROR* - " prefix
};

// The status log: one text of records "kind~level~time~text|", and the two
// views drawn from it, each with its own detail filter (0 All .. 4 Only important).
class StatusLog : public QObject {
    Q_OBJECT
public:
    explicit StatusLog(QObject* parent = nullptr);

    void Status(const QString& info, int level, bool sameLine = false, bool patch = false);
    void Error_Handler(const QString& location, const QString& desc, int errNum,
                       const QString& moreDesc = QString());

    // The whole log as stored (exported to patch files unchanged).
    const QString& text() const { return log_; }
    // Replaces the log (a log section imported from a patch file).
    void setText(const QString& log);
    QList<LogRecord> records() const;

    // The main view's filter (Combo4) and the patching view's filter (Combo1).
    int mainFilter() const { return mainFilter_; }
    int patchFilter() const { return patchFilter_; }
    void setMainFilter(int position);
    void setPatchFilter(int position);

    const QString& mainView() const { return mainView_; }
    const QString& patchView() const { return patchView_; }

    // "Clear Log" on the Status tab / in the patching window.
    void clearFromMain();
    void clearFromPatching();

    // The patching window's view exists from the first message on; closing
    // the window drops it, and the next message creates it again.
    bool patchViewExists() const { return patchViewExists_; }
    void closePatchView();

    // Tests set a fixed clock.
    void setClock(std::function<QString()> clock) { clock_ = std::move(clock); }

    // The text of a record as the log stores it: the level's prefix, then
    // info with the record separators replaced.
    static QString recordText(const QString& info, int level);
    // What Error_Handler logs for an error caught in location.
    static QString errorText(const QString& location, const QString& desc, int errNum,
                             const QString& moreDesc = QString());

    static const QStringList& filterNames();      // main window entries
    static const QStringList& patchFilterNames(); // patching window entries

signals:
    void mainLineAppended(const QString& line);
    void patchLineAppended(const QString& line);
    void viewsRebuilt();
    void errorReported(); // bring the Status tab to the front and beep

private:
    void refresh(bool patch, bool lastOnly);
    void processRecord(const QString& record, bool emitLines);
    void createPatchView();
    static QString clean(QString text);

    QString log_;
    QString mainView_, patchView_;
    int mainFilter_ = 2;
    int patchFilter_ = 3;
    bool patchViewExists_ = false;
    std::function<QString()> clock_;
};
