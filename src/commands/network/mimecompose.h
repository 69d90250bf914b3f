// The message メール送信 sends: headers in ISO-2022-JP encoded words, the
// body in JIS, attachments in Base64 parts of a multipart/mixed message.
// Nothing a script writes can end a header line early: CR and LF never
// reach the header block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yura {

struct TMailAttachment {
  std::string Name;   // the file's name without folder (script text)
  std::string Bytes;  // its content
};

struct TOutgoingMail {
  std::string FromAddress;  // also the reply-to address
  std::string FromName;
  std::vector<std::string> To;
  std::vector<std::string> Cc;
  std::string Subject;
  std::string Body;  // script text
  std::vector<TMailAttachment> Attachments;
  std::string Mailer;
  std::string Date;      // the Date header's text
  std::string Boundary;  // of the parts, when there are attachments
};

// A header text as the mail carries it: double quotes become the full-width
// "”", line ends and other control characters become blanks, double-byte
// runs become encoded words.
std::string EncodeHeaderText(std::string_view sjis);

// The address of a recipient line ("Name <a@b>" gives "a@b"), without blanks
// or control characters.
std::string EnvelopeAddress(std::string_view line);

// The message with CR LF line ends, ready for the DATA command (dots are
// doubled by the transfer).
std::string ComposeMail(const TOutgoingMail& mail);

// The Date header of now, in the local zone ("Tue, 02 Jan 2024 13:04:05 +0900").
std::string MailDateNow();
// A boundary no part holds.
std::string NewBoundary();

}  // namespace yura
