// The same sentences, logs and configuration on a desktop whose language
// writes a decimal comma: korvex runs one stretch of the demo route twice,
// each time in a child process started on a desktop of its own language (C,
// then German, a locale the suite makes for itself), so that the GUI toolkit
// sets the C library's locale from the environment as it does for a user.
// GGA and AIS lines go in at a pseudo-terminal standing in for COM1, the
// XTE, APB, HSC, BOD and user sentences come out, the day's logs and the
// configuration are written; every byte of the two runs is compared.

#include "MainFormFixture.h"

#include "nav/NmeaTemplate.h"
#include "platform/QtTimer.h"
#include "support/AisSentences.h"
#include "support/ChildProcess.h"
#include "support/DecimalComma.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace
{

namespace fs = std::filesystem;

// Every file under `folder`, by its path relative to it.
std::map<std::string, std::string> FilesUnder(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = kvtest::ReadBytes(entry.path().string());
    return files;
}

class DecimalCommaFlowTest : public MainFormTest
{
protected:
    void TearDown() override
    {
        SetLocalClock({});
        MainFormTest::TearDown();
    }

    // The flow itself, in the child: what it sent and wrote goes to `out`.
    void RunTheFlow(const std::string& out);
};

void DecimalCommaFlowTest::RunTheFlow(const std::string& out)
{
    DayStep = 0;
    SetLocalClock(DayClock);
    CopyDemoFolder();
    kvtest::PtyPair com1; // the demo configuration's port
    com1.MapAs(1);
    Start();
    FirstTick();
    MainForm->SecsTimer->setEnabled(false);
    ASSERT_EQ(RouteName, "approach");
    NmeaOutputOn = true;
    OutXTE = OutAPB = OutHSC = OutBOD = OutUser = true;
    UserSentenceTemplate = "$ECUSR,@P:3,@Y,@X@E";
    MainForm->NMEAServerOnOffClick();
    ASSERT_TRUE(NmeaOpen);
    MainForm->FixTimer->setEnabled(false);

    const std::string vessel = kvtest::AivdmSentence(kvtest::PositionReportPayload(235009001, 50.805, -1.32));
    std::string sent;
    for (const char* at : { "090500,5048.000,N,00118.000,W", "091000,5047.778,N,00118.840,W",
             "091500,5047.676,N,00119.680,W", "092000,5047.550,N,00119.980,W" }) {
        ++DayStep;
        const std::string body = std::string("GPGGA,") + at + ",1,08,1.0,10.0,M,47.0,M,,";
        const std::string gga = "$" + body + NmeaChecksum(body, 1);
        com1.Write(vessel + "\r\n");
        // Everything the fix sends: the user sentence comes last.
        std::string out = FixThrough(com1, gga, 0);
        while (out.find("$ECUSR") == std::string::npos || !out.ends_with("\r\n")) {
            const std::string more = com1.Read(1, 1500);
            if (more.empty())
                break;
            out += more;
        }
        sent += out;
    }
    ui.answerYes();
    EXPECT_TRUE(MainForm->close()); // writes the configuration
    EXPECT_FALSE(NmeaOpen);

    fs::create_directories(out);
    kvtest::WriteBytes(out + "/sent.txt", sent);
    // The configuration names the folders under this run's own.
    std::string config = dir.read("zudeve.cfg");
    for (std::size_t at; (at = config.find(app)) != std::string::npos;)
        config.replace(at, app.size(), "<app>/");
    kvtest::WriteBytes(out + "/zudeve.cfg", config);
    fs::copy(dir.file("KVAIS.ADB"), out + "/KVAIS.ADB");
    for (const char* log : { "07-12-26.txt", "07-12-26.log", "07-12-26.AIS" })
        fs::copy(dir.file(std::string("logs/") + log), out + "/" + log);
}

TEST_F(DecimalCommaFlowTest, GermanDesktopSendsAndWritesTheSameBytesAsC)
{
    if (kvtest::InTestChild()) {
        // The toolkit has set the locale from this desktop's language.
        const char* language = std::getenv("LC_ALL");
        const bool german = language && std::string(language) == kvtest::kDecimalCommaLocale;
        ASSERT_EQ(kvtest::CurrentDecimalPoint(), german ? "," : ".");
        RunTheFlow(std::getenv("KV_FLOW_OUT"));
        return;
    }
    const std::string folder = kvtest::DecimalCommaLocaleFolder();
    if (folder.empty())
        GTEST_SKIP() << kvtest::kNoLocaledef;
    kvtest::TempDir results;
    std::map<std::string, std::string> files[2];
    for (const bool german : { false, true }) {
        const std::string out = results.file(german ? "german" : "c");
        std::vector<std::string> env = kvtest::DesktopLanguage(german, folder);
        env.push_back("KV_FLOW_OUT=" + out);
        const kvtest::ChildRun child = kvtest::RunTestInChild(env);
        ASSERT_TRUE(child.passed) << (german ? "German" : "C") << " run:\n" << child.output;
        files[german] = FilesUnder(out);
    }
    // The flow did what it is for: the autopilot steered, the user sentence
    // sent, a survey log record with its decimals written.
    const std::string& sent = files[0]["sent.txt"];
    EXPECT_NE(sent.find("$ECXTE,A,A,0.03,R,N,A*0F\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("$ECHSC,252.1,T,252.1,M*47\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("$ECBOD,252,T,252,M,ANCHOR,*4F\r\n"), std::string::npos) << sent;
    EXPECT_NE(
        sent.find("$ECUSR,5047.778,N,00118.840,W,50.79630000,-1.31400000,0.03,R,N*48\r\n"), std::string::npos)
        << sent;
    EXPECT_NE(
        files[0]["07-12-26.txt"].find("\r\n00002,07-12-26,091000,5047.7780,N,00118.8400,W,1-08,247,6.91,6.88 "
                                      "Kn,-0.03,50.79630000:-1.31400000\r\n"),
        std::string::npos);
    EXPECT_NE(files[0]["07-12-26.AIS"].find("\r\n!AIVDM,"), std::string::npos);
    EXPECT_NE(files[0]["zudeve.cfg"].find("\r\n 5.07925000000000E+0001\r\n"), std::string::npos);
    ASSERT_EQ(files[0].size(), files[1].size());
    for (const auto& [name, bytes] : files[0])
        EXPECT_EQ(files[1][name], bytes) << name << " differs under " << kvtest::kDecimalCommaLocale;
}

} // namespace
