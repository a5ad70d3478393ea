// Composes a message around an attachment, saves it, loads it and saves the attachment again.
//
// usage: mail_round_trip ATTACHMENT MESSAGE COPY
#include "net/mime/mail_message.h"

int main(int argc, char** argv) {
  using tolvex::MailMessage;
  if (argc != 4) return 2;

  const auto composed = MailMessage::Create();
  const auto parsed = MailMessage::Create();
  if (!composed || !parsed) return 1;
  composed->changeHeaders() = {
      .from = "a@example.com", .to = "b@example.com", .subject = "Figures"};
  const bool done = composed->setText(&tolvex::MimeStructure::text, "See the attachment.") &&
                    composed->addAttachment(argv[1], "application/octet-stream") &&
                    composed->save(argv[2]) && parsed->load(argv[2]) &&
                    parsed->saveDecodedPart(parsed->structure().attachments.at(0), argv[3]);
  return done ? 0 : 1;
}
