#include "core/Settings.h"

#include "core/ProgramFiles.h"
#include "platform/RuntimeError.h"
#include "support/Fixture.h"

namespace tarvolinex {

using SettingsTest = WindowTest;

TEST_F(SettingsTest, TheWebServerIsTheFilesEvenWhenBlank) {
  LoadWebSettings(run);
  EXPECT_EQ(WebServer, "www.tarvolinex.example");
  const std::string made = CustomerReference;
  EXPECT_GE(made.size(), 6U);
  LoadWebSettings(run);
  EXPECT_EQ(CustomerReference, made);
  for (const auto& [file, server, reference] :
       {std::tuple{"[OTHER]\r\nx=1\r\n", "", ""},
        std::tuple{"[WEB]\r\nwww=calc.example/a\r\nref=42\r\n", "calc.example/a", "42"},
        std::tuple{"[WEB]\r\nwww=https://42:word@calc.example/a\r\nref=42\r\n", "https://calc.example/a", "42"},
        std::tuple{"[WEB]\r\nref=12345678901234567890123\r\n", "", "12345678901234567890123"}}) {
    folder.File("Tarvolinex.ini", file);
    LoadWebSettings(run);
    EXPECT_EQ(WebServer, server);
    EXPECT_EQ(run.WebSecret, std::string_view(file).find("word") == std::string::npos ? "" : "word");
    EXPECT_TRUE(CustomerReference == reference || !*reference);
  }
}

TEST_F(SettingsTest, OptionsFillTheWindow) {
  const auto start = [&] { EXPECT_THROW(form->Load(), ProgramEnded); };  // there is no database
  start();
  EXPECT_EQ(form->send.TxtCalcCreate.Text(), "C:\\CalcInstall.exe");
  EXPECT_EQ(DataFolder, AppFolder);
  folder.File("General.ini",
              "[OPTIONS]\r\nLASTINSTALLFILE=D:\\x.zip\r\nDATABASEPATH=\r\nLASTSUBJECT=Hello\r\nLASTMSG=a|+||+|b\r\n");
  start();
  EXPECT_EQ(form->send.TxtCalcCreate.Text(), "D:\\x.zip");
  EXPECT_EQ(DataFolder, AppFolder);
  EXPECT_EQ(form->send.TxtEmail(0).Text(), "Hello");
  EXPECT_EQ(form->send.TxtEmail(1).Text(), "a\r\n\r\nb");
  EXPECT_EQ(form->send.cmboFileType.ListIndex(), 1);
}

TEST(AppFolder, AChosenFolderIsMadeAndNamedWithoutItsSeparator) {
  TemporaryFolder folder;
  EXPECT_EQ(ChooseAppFolder(folder.Path() + "/new/"), folder.Path() + "/new");
  EXPECT_TRUE(FolderExists(folder.Path() + "/new"));
  EXPECT_EQ(WholePath("here"), std::filesystem::current_path().string() + "/here");
  EXPECT_EQ(WholePath("C:\\data") + WholePath("/data"), "C:\\data/data");
}

}  // namespace tarvolinex
