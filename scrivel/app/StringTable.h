#pragma once
// The string list as a table: each string's number ("String# n", the list's
// own entry), the first line of its original, the first line of its
// translation and its status, under a header whose columns the user can
// size; a filter above it shows all strings, the untranslated ones or those
// with problems. The list itself is the plain list box the session selects
// in, so selection behaves as in any list.

#include <QWidget>
#include <string>
#include <vector>

#include "ScriptListBox.h"
#include "script/ScriptProgress.h"

class QComboBox;
class QHeaderView;

namespace scrivel::app {

class StringTable : public QWidget {
    Q_OBJECT
public:
    explicit StringTable(QWidget* parent = nullptr);

    // The columns of the rows the list holds (rows past the vectors' ends
    // stay blank).
    void showProgress(const std::vector<std::string>& originals, const std::vector<script::StringProgress>& strings);

    // False once the list was filled anew after the last showProgress.
    bool showsProgress() const;

    enum Filter { AllStrings, Untranslated, WithProblems };
    void setFilter(Filter filter);
    // The status column's word for a status.
    static QString statusText(script::StringStatus status);

    ScriptListBox* list = nullptr;
    QComboBox* filter = nullptr;
    QHeaderView* header = nullptr;

private:
    void applyFilter();
};

}  // namespace scrivel::app
