#include "app/program.h"

#include "app/mainwindow.h"
#include "dialogs/aboutbox.h"
#include "dialogs/converterdialog.h"
#include "dialogs/frequencydialog.h"
#include "dialogs/guidedialog.h"

#include <QApplication>
#include <QCoreApplication>

namespace vorlux::gui {

Program::Program()
{
    form1_ = std::make_unique<TForm1>();
    infoBox_ = std::make_unique<TInfoBox>();
    TForm1* form1 = form1_.get();
    form7_ = std::make_unique<TForm7>([form1](std::string_view code) { return form1->ConvertFmsCode(code); });
    // The short guide loads help.txt from the data directory that the main
    // window has formed.
    form2_ = std::make_unique<TForm2>(form1_->DataDir());
    form4_ = std::make_unique<TForm4>();
    form1_->SetToolWindows(infoBox_.get(), form7_.get(), form2_.get(), form4_.get());
    QObject::connect(form1_.get(), &TForm1::closed, form1_.get(), [this] {
        mainClosed_ = true;
        if (running_)
            QCoreApplication::exit(0);
    });
}

Program::~Program() = default;

void Program::ShowMainWindow()
{
    form1_->show();
    form1_->activateWindow();
}

int Program::Run()
{
    ShowMainWindow();
    if (mainClosed_)
        return 0;
    running_ = true;
    const int result = QApplication::exec();
    running_ = false;
    return result;
}

} // namespace vorlux::gui
