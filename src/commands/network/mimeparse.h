// Received mail as メール受信 stores it: the header texts and the text body
// in Shift_JIS, the attachments with their names. Character sets the mail
// names (ISO-2022-JP, Shift_JIS, EUC-JP, UTF-8, Latin-1) are converted;
// anything else is converted by detection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yura {

struct TReceivedAttachment {
  std::string Name;   // decoded, as the mail names it (may hold folder parts)
  std::string Bytes;
};

struct TReceivedMail {
  std::string ReplyTo, From, To, Subject;
  std::string Date;  // "yyyy/mm/dd hh:mm:ss" in the local zone, "" when unreadable
  std::string Body;
  std::vector<TReceivedAttachment> Attachments;
};

TReceivedMail ParseMail(std::string_view raw);

// A header value with its encoded words ("=?charset?B|Q?...?=") decoded, as
// Shift_JIS.
std::string DecodeHeaderValue(std::string_view value);

// An RFC 5322 date ("Tue, 2 Jan 2024 13:04:05 +0900") in the local zone as
// "yyyy/mm/dd hh:mm:ss"; "" when it cannot be read.
std::string LocalMailDate(std::string_view value);

// An attachment's name made a plain file name: what follows the last
// folder separator, without characters a file name cannot hold; "noname"
// when nothing is left.
std::string PlainFileName(std::string_view name);

}  // namespace yura
