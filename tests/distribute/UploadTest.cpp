#include "distribute/Upload.h"

#include <ctime>

#include "platform/RuntimeError.h"
#include "support/Fixture.h"
#include "support/Hindrances.h"
#include "support/LoopbackServer.h"

namespace tarvolinex {

class UploadTest : public ProgramTest {
 protected:
  UploadTest() {
    folder.File("CalcInstall.exe", file);
    CustomerReference = "7";
  }
  bool Upload(const std::string& host) { return UploadFile(AppFolder + "\\CalcInstall.exe", {host}, run); }
  std::optional<std::string> Transfer(const std::string& host = "") {
    return TransferInstallFile(AppFolder, AppFolder + "\\CalcInstall.exe", {host, CustomerReference}, run);
  }
  std::string Shown() {
    std::string texts;
    for (const auto& box : desktop.boxes)
      texts += box.title + "/" + box.text.substr(0, box.text.find("\r\n\r\n")) + ";";
    desktop.boxes.clear();
    return texts;
  }
  const std::string file = "MZ\0\r\n--AaB03x\xFF" + std::string(100'000, 'x');
};

TEST_F(UploadTest, TheRequestIsByteForByteAsTheServerExpectsIt) {
  const LoopbackServer server("http", folder.Path(), {"SUCCESS"});
  EXPECT_TRUE(Upload(server.Host()));
  const std::string head = ReadFile(folder.Path() + "/head");
  EXPECT_EQ(head.substr(0, head.find('\n')), "POST /download/upload.asp");
  EXPECT_NE(head.find("Content-Type: multipart/form-data, boundary=AaB03x\n"), std::string::npos) << head;
  EXPECT_EQ(head.find("Expect"), std::string::npos);
  EXPECT_EQ(ReadFile(folder.Path() + "/body"),
            "--AaB03x\r\nContent-Disposition: attachment; name=\"FILE1\"; filename=\"" + folder.Path() +
                "/CalcInstall.exe\"\r\nContent-Type: text/plain\r\n\r\n" + file + "\r\n--AaB03x--");
  EXPECT_EQ(Shown(), "");
}

TEST(UploadAnswers, AreAcceptedWithSuccessAndWithoutError) {
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"<STATUS>File received</STATUS> SUCCESS", true, "File received"},
      {"<STATUS>\x1b]0;x\a Bad\x1b[2J\bnews\r</STATUS> SUCCESS", true, "]0;x Bad[2Jnews\n"},
      {"Upload success", true, ""},
      {"success <STATUS>one error</STATUS>", false, "one error"},
      {"", false, ""},
      {"OK", false, ""},
      {"SUCCESS </STATUS><STATUS>open", true, ""},
      {"SUCCESS <STATUS></STATUS>", true, ""}};
  for (const auto& [bytes, accepted, status] : cases) {
    const UploadAnswer answer = ReadUploadAnswer(bytes);
    EXPECT_EQ(answer.accepted, accepted) << bytes;
    EXPECT_EQ(answer.status, status);
  }
}

TEST_F(UploadTest, AStatusIsShownAndAFailureReported) {
  const std::tuple<std::vector<std::string>, bool, const char*> cases[] = {
      {{"<STATUS>File received</STATUS>", "SUCCESS"}, true, "File Upload/File received;"},
      {{"ERROR"}, false, ""},
      {{"SUCCESS", "500"}, false, "Error/File Upload failed;"},
      {{"SUCCESS", "404"}, false, "Error/File Upload failed;"},
      {{"drop"}, false, "Error/File Upload failed;"}};
  for (const auto& [answer, accepted, shown] : cases) {
    const LoopbackServer server("http", folder.Path(), answer);
    EXPECT_EQ(Upload(server.Host()), accepted) << answer[0];
    EXPECT_TRUE(accepted || !desktop.busy);
    EXPECT_EQ(Shown(), shown);
  }
  EXPECT_FALSE(Upload("127.0.0.1:1"));
  EXPECT_NE(desktop.boxes.at(0).text.find("127.0.0.1:1"), std::string::npos);
  EXPECT_NE(desktop.boxes.at(0).text.find("\r\n\r\nPlease check"), std::string::npos);
}

TEST_F(UploadTest, TheSecretTravelsAsAuthenticationAndNowhereElse) {
  const LoopbackServer server("http", folder.Path(), {"SUCCESS", "asked:<STATUS>3 MB left</STATUS> SUCCESS"});
  const WebAccount account = {"http://" + server.Host(), "7", "", "echo open sesame; echo more"};
  const std::string login = "Authorization: Basic NzpvcGVuIHNlc2FtZQ==\n";  // 7:open sesame
  EXPECT_EQ(AskUploadPage(account, {}).status, "3 MB left");
  EXPECT_NE(ReadFile(folder.Path() + "/asked").find(login), std::string::npos);
  EXPECT_TRUE(UploadFile(AppFolder + "\\CalcInstall.exe", account, run));
  EXPECT_NE(ReadFile(folder.Path() + "/head").find(login), std::string::npos);
  EXPECT_EQ(ReadFile(folder.Path() + "/body").find("sesame"), std::string::npos);
  EXPECT_EQ(VersionCheckAddress(account, CalculatorPreferences).find("sesame"), std::string::npos);
  EXPECT_THROW(AskUploadPage({server.Host(), "7", "", "exit 1"}, {}), RuntimeError);
  // Without a key store a server that wants no secret is served all the same.
  EXPECT_TRUE(Upload(server.Host()));
  EXPECT_EQ(ReadFile(folder.Path() + "/head").find("Authorization"), std::string::npos);
}

TEST(WebAccounts, ASecretInTheServersNameIsTakenOutOfIt) {
  for (const auto& [www, shown, secret] :
       {std::tuple{"calc.example.com/a@b", "calc.example.com/a@b", ""},
        {"https://7:a:b@c@calc.example.com:8443/x", "https://calc.example.com:8443/x", "a:b@c"},
        {"7:word@calc.example.com", "calc.example.com", "word"},
        {"7@calc.example.com", "calc.example.com", ""}}) {
    std::string found;
    EXPECT_EQ(WithoutSecret(www, found), shown);
    EXPECT_EQ(found, secret);
  }
  EXPECT_EQ(WebAddress("calc.example.com") + WebAddress("HTTPS://x"), "http://calc.example.comHTTPS://x");
  EXPECT_TRUE(NamesServer({"https://calc.example.com:8443/x"}) && !NamesServer({"https://www.tarvolinex.example/x"}));
}

TEST_F(UploadTest, AFullDiskIsNamedWithTheFileThatFoundNoRoom) {
  const FullDisk full(50'000);
  EXPECT_EQ(Transfer(), std::nullopt);
  const std::string text = desktop.boxes.at(0).text;
  EXPECT_EQ(text.substr(0, text.find('/')), "File Upload failed\r\n\r\nWriting ");
  EXPECT_NE(text.find("/CalcInstall_" + UploadIdentifier("7", desktop.now) + ".exe: "), std::string::npos) << text;
}

TEST_F(UploadTest, NothingOfATransferStaysBehind) {
  folder.File("CalcInstall_old.exe", "");
  {
    const LoopbackServer server("http", folder.Path(), {"ERROR"});
    EXPECT_EQ(Transfer(server.Host()), std::nullopt);
    EXPECT_EQ(ListFiles(AppFolder + "\\CalcInstall_*"), std::vector<std::string>{"CalcInstall_old.exe"});
  }
  const LoopbackServer server("http", folder.Path(), {"SUCCESS"});
  EXPECT_EQ(Transfer(server.Host()), UploadIdentifier("7", desktop.now));
  EXPECT_TRUE(ListFiles(AppFolder + "\\CalcInstall_*").empty());
}

TEST(UploadIdentifiers, AreTheReferenceAndTheSecondsOfLocalTime) {
  std::tm moment{};
  moment.tm_year = 103;
  moment.tm_mon = 2;
  moment.tm_mday = 14;
  moment.tm_hour = 10;
  moment.tm_isdst = -1;
  const auto now = std::chrono::system_clock::from_time_t(std::mktime(&moment));
  for (const auto& [reference, written] : {std::pair{"123", "000123"},
                                           {"0007", "000007"},
                                           {"", "000000"},
                                           {"1234567", "1234567"},
                                           {"98765432109876543210987654321", "98765432109876543210987654321"}}) {
    EXPECT_EQ(UploadIdentifier(reference, now), std::string(written) + "132487200");  // 1,533 days and ten hours
  }
}

}  // namespace tarvolinex
