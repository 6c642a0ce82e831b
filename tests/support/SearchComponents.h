#pragma once

// The two search components on the test's connection, as start-up sets them up; screens
// that look up revenues, doctors, exams or patients need them.

#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/RuntimeState.h"

#include <memory>

inline void UseSearchComponents(const std::shared_ptr<db::Connection> &connection)
{
    RuntimeState &st = State();
    st.CodeSearch = std::make_shared<clsCodeSearch>();
    st.CodeSearch->SetConnection(connection);
    st.CashierSearch = std::make_shared<clsCashierSearch>();
    st.CashierSearch->SetInitConnection(connection);
}

// The next pick list the search components show is cancelled.
inline void CancelNextPickList(ui::testing::UiScript &script)
{
    script.ExpectDialog(QStringLiteral("frmPickList"),
                        [](QWidget *d) { ui::testing::Press(d, "cmdCancel"); });
}
