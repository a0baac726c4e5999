#include "win16/machine.h"

namespace win16 {

namespace {

// The [Extensions] associations of a fresh machine root: one "ext=command ^.ext" line
// each, CR LF ended. Common document types go to vkopen, our opener beside the program, which
// hands them to the desktop's default application and waits for it (the shell finds the host
// program "vkopen" for "vkopen.exe"). Longer extensions are looked up by their first three
// letters (jpe for jpeg, tif for tiff, tex for text), so those keys go to vkopen too; it sees
// the whole name and picks the application of the file's own type.
const char* const kDefaultExtensions = "txt=vkopen.exe ^.txt\r\n"
                                       "ini=vkopen.exe ^.ini\r\n"
                                       "log=vkopen.exe ^.log\r\n"
                                       "csv=vkopen.exe ^.csv\r\n"
                                       "xml=vkopen.exe ^.xml\r\n"
                                       "htm=vkopen.exe ^.htm\r\n"
                                       "bmp=vkopen.exe ^.bmp\r\n"
                                       "png=vkopen.exe ^.png\r\n"
                                       "jpg=vkopen.exe ^.jpg\r\n"
                                       "jpe=vkopen.exe ^.jpe\r\n"
                                       "tif=vkopen.exe ^.tif\r\n"
                                       "tex=vkopen.exe ^.tex\r\n"
                                       "gif=vkopen.exe ^.gif\r\n"
                                       "pdf=vkopen.exe ^.pdf\r\n"
                                       "doc=vkopen.exe ^.doc\r\n"
                                       "rtf=vkopen.exe ^.rtf\r\n"
                                       "wri=vkopen.exe ^.wri\r\n"
                                       "xls=vkopen.exe ^.xls\r\n"
                                       "odt=vkopen.exe ^.odt\r\n"
                                       "wav=vkopen.exe ^.wav\r\n"
                                       "zip=vkopen.exe ^.zip\r\n";

const char* const kWinIniHead = "[windows]\r\n"
                                "spooler=yes\r\n"
                                "load=\r\n"
                                "run=\r\n"
                                "Beep=yes\r\n"
                                "NullPort=None\r\n"
                                "BorderWidth=3\r\n"
                                "CursorBlinkRate=530\r\n"
                                "DoubleClickSpeed=452\r\n"
                                "Programs=com exe bat pif\r\n"
                                "Documents=\r\n"
                                "DeviceNotSelectedTimeout=15\r\n"
                                "TransmissionRetryTimeout=45\r\n"
                                "KeyboardDelay=2\r\n"
                                "KeyboardSpeed=31\r\n"
                                "device=\r\n"
                                "\r\n"
                                "[Desktop]\r\n"
                                "Pattern=(None)\r\n"
                                "Wallpaper=(None)\r\n"
                                "GridGranularity=0\r\n"
                                "TileWallpaper=0\r\n"
                                "\r\n"
                                "[Extensions]\r\n";

const char* const kWinIniTail = "\r\n"
                                "[intl]\r\n"
                                "sLanguage=enu\r\n"
                                "sCountry=United States\r\n"
                                "iCountry=1\r\n"
                                "iDate=0\r\n"
                                "sDate=/\r\n"
                                "sTime=:\r\n"
                                "sShortDate=M/d/yy\r\n"
                                "sLongDate=dddd, MMMM dd, yyyy\r\n"
                                "sDecimal=.\r\n"
                                "sThousand=,\r\n"
                                "sCurrency=$\r\n"
                                "\r\n"
                                "[ports]\r\n"
                                "LPT1:=\r\n"
                                "COM1:=9600,n,8,1,x\r\n"
                                "FILE:=\r\n"
                                "\r\n"
                                "[fonts]\r\n"
                                "Arial (TrueType)=ARIAL.FOT\r\n"
                                "Courier New (TrueType)=COUR.FOT\r\n"
                                "Times New Roman (TrueType)=TIMES.FOT\r\n"
                                "MS Sans Serif 8,10,12,14,18,24 (VGA res)=SSERIFE.FON\r\n"
                                "\r\n"
                                "[devices]\r\n"
                                "\r\n"
                                "[PrinterPorts]\r\n"
                                "\r\n"
                                "[sounds]\r\n"
                                "SystemDefault=ding.wav,Default Beep\r\n";

} // namespace

std::string DefaultWinIni() {
    return std::string(kWinIniHead) + kDefaultExtensions + kWinIniTail;
}

} // namespace win16
